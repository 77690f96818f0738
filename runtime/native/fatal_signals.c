// The fatal path of a running program. A program that recurses past its
// stack faults on the guard page; a handler on a stack of its own then
// writes out what the program printed so far, then the stack-overflow error
// line, and ends with status 1. Any other fault still ends as it would, but
// with the program's output written first. Only async-signal-safe calls are
// made on this path: the output still held in stdout's buffer is written
// with write(), not through stdio, whose lock the faulting code may hold.
// A program stopped by SIGINT, SIGTERM or SIGHUP writes out what it printed
// the same way, then ends by that signal as it would have.

#define _GNU_SOURCE
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static const char STACK_OVERFLOW_LINE[] = "🚨 ஸெவோ-381: அடுக்கு மீறல் பிழை (Stack Overflow).\n";

// A fault this far below the lowest stack address still counts as the stack
// running out: a large frame may step over the guard page.
enum { GUARD_REACH = 1 << 20, ALTERNATE_STACK_BYTES = 64 * 1024 };

static char alternate_stack[ALTERNATE_STACK_BYTES];
static uintptr_t stack_low, stack_high;
static struct sigaction saved_segv, saved_bus;
static const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
enum { STOP_SIGNAL_COUNT = sizeof STOP_SIGNALS / sizeof STOP_SIGNALS[0] };
static struct sigaction saved_stops[STOP_SIGNAL_COUNT];
static stack_t saved_alternate;
static int installed;

static void write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n <= 0) return;
        bytes += n;
        count -= (size_t)n;
    }
}

// glibc keeps the bytes not yet written between these two pointers.
static void write_pending_output(void) {
    char* base = stdout->_IO_write_base;
    char* end = stdout->_IO_write_ptr;
    if (base && end > base) write_all(STDOUT_FILENO, base, (size_t)(end - base));
    stdout->_IO_write_ptr = base;
}

static int is_stack_overflow(const siginfo_t* info) {
    uintptr_t address = (uintptr_t)info->si_addr;
    uintptr_t floor = stack_low > GUARD_REACH ? stack_low - GUARD_REACH : 0;
    return stack_high != 0 && address >= floor && address < stack_high;
}

static void on_fault(int signal, siginfo_t* info, void* context) {
    (void)context;
    write_pending_output();
    if (signal == SIGSEGV && is_stack_overflow(info)) {
        write_all(STDOUT_FILENO, STACK_OVERFLOW_LINE, sizeof STACK_OVERFLOW_LINE - 1);
        _exit(1);
    }
    // Not ours to explain: fault again with the default action.
    struct sigaction fallback;
    memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, NULL);
}

// Ends the process by `signal` with its default action, so that whoever
// waits sees how it ended. Async-signal-safe; the driver uses it too.
_Noreturn void zelvo_end_by_signal(int signal) {
    struct sigaction fallback;
    memset(&fallback, 0, sizeof fallback);
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, NULL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    raise(signal);
    sigprocmask(SIG_UNBLOCK, &only, NULL);
    _exit(128 + signal);
}

static void on_stop(int signal) {
    write_pending_output();
    zelvo_end_by_signal(signal);
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
static void install_stop_handlers(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < STOP_SIGNAL_COUNT; ++i) {
        sigaction(STOP_SIGNALS[i], NULL, &saved_stops[i]);
        if (saved_stops[i].sa_handler != SIG_IGN) sigaction(STOP_SIGNALS[i], &action, NULL);
    }
}

static void find_stack_bounds(void) {
    pthread_attr_t attributes;
    void* low = NULL;
    size_t size = 0;
    stack_low = stack_high = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
    if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
        stack_low = (uintptr_t)low;
        stack_high = (uintptr_t)low + size;
    }
    pthread_attr_destroy(&attributes);
}

// Installs the handlers for the calling thread's stack; called once before
// a program's main runs, natively and in memory.
void zelvo_fatal_signals_install(void) {
    if (installed) return;
    find_stack_bounds();
    stack_t alternate;
    alternate.ss_sp = alternate_stack;
    alternate.ss_size = sizeof alternate_stack;
    alternate.ss_flags = 0;
    sigaltstack(&alternate, &saved_alternate);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = on_fault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &saved_segv);
    sigaction(SIGBUS, &action, &saved_bus);
    install_stop_handlers();
    installed = 1;
}

// Puts back what was there before: the driver's own faults are not a
// program's.
void zelvo_fatal_signals_remove(void) {
    if (!installed) return;
    sigaction(SIGSEGV, &saved_segv, NULL);
    sigaction(SIGBUS, &saved_bus, NULL);
    for (int i = 0; i < STOP_SIGNAL_COUNT; ++i) sigaction(STOP_SIGNALS[i], &saved_stops[i], NULL);
    sigaltstack(&saved_alternate, NULL);
    installed = 0;
}
