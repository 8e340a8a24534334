# The portable core and its tests, built natively with warnings as errors.
need_build_tools
build_preset native
test_preset native
