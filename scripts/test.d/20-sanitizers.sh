# The native tests again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: any leak, overrun or undefined behaviour
# aborts the test that met it.
need_build_tools
build_preset asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    test_preset asan
