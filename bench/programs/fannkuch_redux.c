/* Fannkuch-redux, the reference for the benchmark of the same name. */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int n = argc > 1 ? atoi(argv[1]) : 7;
    long perm[32], perm1[32], count[32];
    for (int i = 0; i < n; ++i) perm1[i] = i;
    long maxFlips = 0, checksum = 0, permCount = 0;
    int r = n;
    for (;;) {
        /* Refills the counters below r: count[i] says how many rotations of the first i + 1 places
           are still due. */
        while (r != 1) {
            count[r - 1] = r;
            --r;
        }
        /* The flips destroy their input, and perm1 is still needed to make the next permutation. */
        for (int i = 0; i < n; ++i) perm[i] = perm1[i];
        long flips = 0;
        long k;
        while ((k = perm[0]) != 0) {
            /* Reverses the first k + 1 places: 2 0 1 becomes 1 0 2, then 0 1 2, which is two
               flips. */
            for (long i = 0, j = k; i < j; ++i, --j) {
                long t = perm[i];
                perm[i] = perm[j];
                perm[j] = t;
            }
            ++flips;
        }
        if (flips > maxFlips) maxFlips = flips;
        checksum += permCount % 2 == 0 ? flips : -flips;
        for (;;) {
            if (r == n) {
                printf("%ld\nPfannkuchen(%d) = %ld\n", checksum, n, maxFlips);
                return 0;
            }
            long first = perm1[0];
            /* Rotates the first r + 1 places left by one; a spent counter moves on to the next
               longer prefix. */
            for (int i = 0; i < r; ++i) perm1[i] = perm1[i + 1];
            perm1[r] = first;
            if (--count[r] > 0) break;
            ++r;
        }
        ++permCount;
    }
}
