#include "error_handlers.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>

_Static_assert(sizeof(zelvo_handler) <= ZELVO_HANDLER_BYTES, "a handler record outgrows its room");
_Static_assert(offsetof(zelvo_handler, message) == ZELVO_HANDLER_MESSAGE_OFFSET, "message offset");
_Static_assert(offsetof(zelvo_handler, context) == ZELVO_HANDLER_CONTEXT_OFFSET, "context offset");

/* The innermost running try block; generated programs run on one thread. */
static zelvo_handler* innermost;

void zelvo_try_enter(zelvo_handler* handler) {
    handler->outer = innermost;
    handler->message = "";
    innermost = handler;
}

void zelvo_try_leave(zelvo_handler* handler) { innermost = handler->outer; }

/* The catch block runs outside its own try: a failure there goes further out. */
ZELVO_NORETURN void zelvo_raise(const char* message) {
    zelvo_handler* handler = innermost;
    if (!handler) {
        fputs("🚨 ", stdout);
        puts(message);
        exit(1);
    }
    innermost = handler->outer;
    handler->message = message;
    longjmp(handler->context, 1);
}
