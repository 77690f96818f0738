# Spectral norm by ten power iterations over lists of floats, as the program of the same name.
import math
import sys


def a(i, j):
    return 1.0 / ((i + j) * (i + j + 1) // 2 + i + 1)


def times(v, out, n, transposed):
    for i in range(n):
        s = 0.0
        for j in range(n):
            s += (a(j, i) if transposed else a(i, j)) * v[j]
        out[i] = s


def twice(v, out, between, n):
    times(v, between, n, False)
    times(between, out, n, True)


n = int(sys.argv[1])
u, v, between = [1.0] * n, [0.0] * n, [0.0] * n
for _ in range(10):
    twice(u, v, between, n)
    twice(v, u, between, n)
vBv = sum(x * y for x, y in zip(u, v))
vv = sum(y * y for y in v)
print(f"{math.sqrt(vBv / vv):f}")
