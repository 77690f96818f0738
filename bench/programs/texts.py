text = ""
for i in range(20000):
    text = text + "அ"
print("முடிந்தது")
