// Appends the integers 0 … n − 1 to an array grown by doubling, then sums them.
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    long n = argc > 1 ? atol(argv[1]) : 2000000;
    long count = 0, room = 8;
    long* numbers = malloc(room * sizeof *numbers);
    for (long i = 0; i < n; ++i) {
        if (count == room) numbers = realloc(numbers, (room *= 2) * sizeof *numbers);
        if (!numbers) return 1;
        numbers[count++] = i;
    }
    long total = 0;
    for (long i = 0; i < count; ++i) total += numbers[i];
    printf("%ld\n", total);
    free(numbers);
    return 0;
}
