@text = private constant [40 x i8] c"\E0\AE\B5\E0\AE\A3\E0\AE\95\E0\AF\8D\E0\AE\95\E0\AE\AE\E0\AF\8D, \E0\AE\89\E0\AE\B2\E0\AE\95\E0\AE\AE\E0\AF\8D!\00"
declare i32 @puts(ptr)
define i32 @main() {
  %r = call i32 @puts(ptr @text)
  ret i32 0
}
