/*
 * Sums 1 to 100000000, rereading the volatile limit before each step.
 */
#include <stdio.h>
int main(void) {
    volatile long limit = 100000000;
    long total = 0;
    for (long i = 1; i <= limit; i++) total += i;
    printf("%ld\n", total);
    return 0;
}
