/*
 * Prints one line of greeting; puts adds the newline itself.
 */
#include <stdio.h>
int main(void) { puts("வணக்கம், உலகம்!"); return 0; }
