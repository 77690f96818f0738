# The ten most frequent words of the text file named by the first argument,
# found as the ஸெல்வோ version finds them.
import sys

counts = {}
with open(sys.argv[1], encoding="utf-8") as source:
    for word in source.read().split(" "):
        counts[word] = counts.get(word, 0) + 1
taken = {}
for _ in range(10):
    best, high = "", 0
    for word in counts:
        if counts[word] > high and word not in taken:
            best, high = word, counts[word]
    taken[best] = 1
    print(best, high)
