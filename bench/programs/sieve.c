// Sieve of Eratosthenes over the flags 0 … n in an array grown by doubling,
// as a list grown by appends is.
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    long n = argc > 1 ? atol(argv[1]) : 10000000;
    long count = 0, room = 8;
    long* flags = malloc(room * sizeof *flags);
    for (long i = 0; i <= n; ++i) {
        if (count == room) flags = realloc(flags, (room *= 2) * sizeof *flags);
        if (!flags) return 1;
        flags[count++] = 1;
    }
    flags[0] = flags[1] = 0;
    for (long p = 2; p * p <= n; ++p)
        if (flags[p])
            for (long m = p * p; m <= n; m += p) flags[m] = 0;
    long primes = 0;
    for (long i = 0; i <= n; ++i) primes += flags[i];
    printf("%ld\n", primes);
    free(flags);
    return 0;
}
