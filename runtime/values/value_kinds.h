#ifndef ZELVO_VALUE_KINDS_H
#define ZELVO_VALUE_KINDS_H

/* What a value is at run time, shared by generated code and the runtimes.
   Where the compiler cannot know a value's kind (list and map elements,
   fields, parameters, results) the value is two 64-bit words: its kind and
   its payload. The payload is the integer itself, a decimal's IEEE bits, 0
   or 1 for a boolean, or an address. Kind 0 is the integer, so zero-filled
   memory holds the integer 0. A structure's kind is ZV_STRUCTURE plus the
   structure's position among the program's structures by name. */

#define ZV_INTEGER 0
#define ZV_DECIMAL 1
#define ZV_BOOLEAN 2
#define ZV_TEXT 3
#define ZV_LIST 4
#define ZV_MAP 5
#define ZV_DATE 6
#define ZV_FUNCTION 7
#define ZV_STRUCTURE 16

/* The language's name of each kind, as the type-name builtin gives it; a
   kind from ZV_STRUCTURE on is an object. */
#define ZV_KIND_NAMES \
    {"எண்", "தசம_எண்", "நிலை", "உரை", "பட்டியல்", "அகராதி", "நேரம்", "செயல்"}
#define ZV_OBJECT_NAME "பொருள்"

/* Block layout, in 64-bit words from the value (the address of the count):
   list element i has its kind at 1 + 2i and its payload at 2 + 2i; map pair i
   has its key text at 1 + 3i, its kind at 2 + 3i and its payload at 3 + 3i. */
#define ZV_ELEMENT_WORDS 2
#define ZV_PAIR_WORDS 3

#endif
