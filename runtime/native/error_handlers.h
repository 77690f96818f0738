#ifndef ZELVO_ERROR_HANDLERS_H
#define ZELVO_ERROR_HANDLERS_H

/* Run-time errors caught across calls. Each try block that is running has a
   handler record in its own function's frame, linked to the one it lies
   inside; a run-time error anywhere below jumps to the innermost record with
   its message. With no record it ends the program as an uncaught error does.
   Code that raises no error pays nothing: only entering and leaving a try
   block touches the chain. Generated code sees a record as
   ZELVO_HANDLER_BYTES bytes: the outer record's address, the message, then
   the saved context for _setjmp. */

#define ZELVO_HANDLER_BYTES 256
#define ZELVO_HANDLER_MESSAGE_OFFSET 8
#define ZELVO_HANDLER_CONTEXT_OFFSET 16

#include <setjmp.h>

#ifdef __cplusplus
extern "C" {
#define ZELVO_NORETURN [[noreturn]]
#else
#define ZELVO_NORETURN _Noreturn
#endif

typedef struct zelvo_handler {
    struct zelvo_handler* outer;
    const char* message;
    jmp_buf context;
} zelvo_handler;

void zelvo_try_enter(zelvo_handler* handler);
void zelvo_try_leave(zelvo_handler* handler);
ZELVO_NORETURN void zelvo_raise(const char* message);

#ifdef __cplusplus
}
#endif

#endif
