# 40 000 text joins in a loop, each onto the text the loop has built so far.
text = ""
i = 0
while i < 40000:
    text = text + "அ"
    i = i + 1
print(len(text.encode()))
