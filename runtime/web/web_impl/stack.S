# Stack support of the page script, from the linker's own stack bounds.
# Under --stack-first the toolchain's stack limits point into the heap, so
# these replace them; _emscripten_stack_alloc and _emscripten_stack_restore
# are the names the runtime script calls. The bounds are weak so that the
# script's own producing link, whose linker lacks them, still links.

.weak __stack_low
.weak __stack_high

.globl emscripten_stack_init
.globl emscripten_stack_set_limits
.globl emscripten_stack_get_base
.globl emscripten_stack_get_end
.globl emscripten_stack_get_free
.globl emscripten_stack_get_current
.globl stackSave
.globl stackRestore
.globl stackAlloc
.globl _emscripten_stack_alloc
.globl _emscripten_stack_restore

.globaltype __stack_pointer, i32

emscripten_stack_init:
  .functype emscripten_stack_init () -> ()
  end_function

emscripten_stack_set_limits:
  .functype emscripten_stack_set_limits (i32, i32) -> ()
  end_function

emscripten_stack_get_base:
  .functype emscripten_stack_get_base () -> (i32)
  i32.const __stack_high
  end_function

emscripten_stack_get_end:
  .functype emscripten_stack_get_end () -> (i32)
  i32.const __stack_low
  end_function

emscripten_stack_get_free:
  .functype emscripten_stack_get_free () -> (i32)
  global.get __stack_pointer
  i32.const __stack_low
  i32.sub
  end_function

emscripten_stack_get_current:
  .functype emscripten_stack_get_current () -> (i32)
  global.get __stack_pointer
  end_function

stackSave:
  .functype stackSave () -> (i32)
  global.get __stack_pointer
  end_function

stackRestore:
  .functype stackRestore (i32) -> ()
  local.get 0
  global.set __stack_pointer
  end_function

_emscripten_stack_restore:
  .functype _emscripten_stack_restore (i32) -> ()
  local.get 0
  global.set __stack_pointer
  end_function

# Grows the stack down by the size, 16-byte aligned; returns the new top.
stackAlloc:
  .functype stackAlloc (i32) -> (i32)
  .local i32
  global.get __stack_pointer
  local.get 0
  i32.sub
  i32.const -16
  i32.and
  local.tee 1
  global.set __stack_pointer
  local.get 1
  end_function

_emscripten_stack_alloc:
  .functype _emscripten_stack_alloc (i32) -> (i32)
  .local i32
  global.get __stack_pointer
  local.get 0
  i32.sub
  i32.const -16
  i32.and
  local.tee 1
  global.set __stack_pointer
  local.get 1
  end_function
