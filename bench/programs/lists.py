numbers = []
for i in range(1000000):
    numbers.append(i)
total = 0
for n in numbers:
    total += n
print(total)
