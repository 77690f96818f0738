# Fannkuch-redux: the most pancake flips over all permutations of 1 … n and a checksum.
import sys

n = int(sys.argv[1])
perm1 = list(range(n))
count = [0] * n
most = checksum = serial = 0
r = n
while True:
    while r != 1:
        count[r - 1] = r
        r -= 1
    perm = perm1[:]
    flips = 0
    k = perm[0]
    while k != 0:
        perm[: k + 1] = perm[k::-1]
        flips += 1
        k = perm[0]
    most = max(most, flips)
    checksum += flips if serial % 2 == 0 else -flips
    while True:
        if r == n:
            print(checksum)
            print(f"Pfannkuchen({n}) = {most}")
            sys.exit(0)
        first = perm1.pop(0)
        perm1.insert(r, first)
        count[r] -= 1
        if count[r] > 0:
            break
        r += 1
    serial += 1
