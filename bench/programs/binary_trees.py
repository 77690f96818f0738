# Binary trees of depth 16, written as the ஸெல்வோ version is.
def make(depth):
    if depth == 0:
        return ()
    return (make(depth - 1), make(depth - 1))


def check(node):
    if len(node) == 0:
        return 1
    return 1 + check(node[0]) + check(node[1])


MAX = 16
print(f"stretch tree of depth {MAX + 1}\t check: {check(make(MAX + 1))}")
long_lived = make(MAX)
for depth in range(4, MAX + 1, 2):
    iterations = 2 ** (MAX - depth + 4)
    total = sum(check(make(depth)) for _ in range(iterations))
    print(f"{iterations}\t trees of depth {depth}\t check: {total}")
print(f"long lived tree of depth {MAX}\t check: {check(long_lived)}")
