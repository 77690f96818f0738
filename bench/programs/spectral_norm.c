/* Spectral norm, the reference for the benchmark of the same name. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

/* One of two neighbouring numbers is even, so the integer halving is exact: a(1, 2) is 1 / (6 + 1
   + 1) = 0.125. */
static double a(long i, long j) { return 1.0 / ((i + j) * (i + j + 1) / 2 + i + 1); }

/* The output must not overlap v, which is read again in full for each row. */
static void times(const double* v, double* out, long n, int transposed) {
    for (long i = 0; i < n; ++i) {
        double s = 0.0;
        for (long j = 0; j < n; ++j) s += (transposed ? a(j, i) : a(i, j)) * v[j];
        out[i] = s;
    }
}

static void twice(const double* v, double* out, double* between, long n) {
    times(v, between, n, 0);
    times(between, out, n, 1);
}

int main(int argc, char** argv) {
    long n = argc > 1 ? atol(argv[1]) : 100;
    double* u = malloc(n * sizeof *u);
    double* v = malloc(n * sizeof *v);
    double* between = malloc(n * sizeof *between);
    for (long i = 0; i < n; ++i) u[i] = 1.0;
    for (int step = 0; step < 10; ++step) {
        twice(u, v, between, n);
        twice(v, u, between, n);
    }
    /* Here u is the matrix product applied to v, so this quotient estimates the largest eigenvalue
       and its root the norm. */
    double vBv = 0.0, vv = 0.0;
    for (long i = 0; i < n; ++i) {
        vBv += u[i] * v[i];
        vv += v[i] * v[i];
    }
    printf("%f\n", sqrt(vBv / vv));
    return 0;
}
