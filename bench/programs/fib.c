/*
 * Computes the 32nd Fibonacci number by plain double recursion, giving 2178309.
 */
#include <stdio.h>
static long fib(long n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
int main(void) { printf("%ld\n", fib(32)); return 0; }
