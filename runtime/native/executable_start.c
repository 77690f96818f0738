// Set-up of a native executable before its main runs. Nothing references
// this file, so the driver, which links the runtime as a library for
// in-memory runs, never takes it in: there the driver makes these calls
// itself, around the program's main only.

void zelvo_fatal_signals_install(void);
void zelvo_output_check_at_exit(void);

__attribute__((constructor)) static void zelvo_executable_start(void) {
    zelvo_fatal_signals_install();
    zelvo_output_check_at_exit();
}
