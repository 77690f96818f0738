# 200 000 two-element list literals in a loop; only the last one is kept.
total = 0
i = 0
while i < 200000:
    pair = [i, i + 1]
    total = total + pair[1]
    i = i + 1
print(total)
