// Binary trees of depth 16 with malloc and free.
#include <stdio.h>
#include <stdlib.h>

// A leaf has two null children and an inner node has two real ones; check and release rely on this
// and test only the left.
struct node {
    struct node* left;
    struct node* right;
};

// The depth must not be negative, as only 0 ends the recursion. Depth d makes 2^(d+1) - 1 nodes,
// so depth 4 makes 31.
static struct node* make(int depth) {
    struct node* node = malloc(sizeof *node);
    if (!node) abort();
    node->left = depth ? make(depth - 1) : NULL;
    node->right = depth ? make(depth - 1) : NULL;
    return node;
}

static long check(const struct node* node) {
    return node->left ? 1 + check(node->left) + check(node->right) : 1;
}

static void release(struct node* node) {
    if (node->left) {
        release(node->left);
        release(node->right);
    }
    free(node);
}

int main(void) {
    const int max = 16;
    struct node* stretch = make(max + 1);
    printf("stretch tree of depth %d\t check: %ld\n", max + 1, check(stretch));
    release(stretch);
    struct node* long_lived = make(max);
    for (int depth = 4; depth <= max; depth += 2) {
        // Halves the work as trees double: depth 4 runs 65536 times and depth 16 runs 16 times,
        // about two million nodes either way.
        long iterations = 1L << (max - depth + 4), total = 0;
        for (long i = 0; i < iterations; ++i) {
            struct node* tree = make(depth);
            total += check(tree);
            release(tree);
        }
        printf("%ld\t trees of depth %d\t check: %ld\n", iterations, depth, total);
    }
    printf("long lived tree of depth %d\t check: %ld\n", max, check(long_lived));
    release(long_lived);
    return 0;
}
