# Appends the integers 0 … n − 1 to a list, then sums them.
import sys

n = int(sys.argv[1])
numbers = []
i = 0
while i < n:
    numbers.append(i)
    i += 1
total = 0
for number in numbers:
    total += number
print(total)
