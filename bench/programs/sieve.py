# Sieve of Eratosthenes over the flags 0 … n in a list grown by appends.
import sys

n = int(sys.argv[1])
flags = []
i = 0
while i <= n:
    flags.append(1)
    i += 1
flags[0] = 0
flags[1] = 0
p = 2
while p * p <= n:
    if flags[p] == 1:
        m = p * p
        while m <= n:
            flags[m] = 0
            m += p
    p += 1
count = 0
for f in flags:
    count += f
print(count)
