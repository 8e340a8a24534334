# The portable core and its tests, built natively with warnings as errors.
need_build_tools
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native
