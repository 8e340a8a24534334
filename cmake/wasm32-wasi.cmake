# The host's clang building for WebAssembly with WASI's C library (Debian's
# wasi-libc and its wasm32 libc++); CMAKE_CXX_COMPILER names that clang.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# A module cannot be run to test the compiler, only compiled.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
