# The same tests, and the Windows programs, cross-compiled and run under Wine
# in a virtual display.
need_build_tools
need_windows_tools
need_packages x11-utils
start_virtual_display
setup_wine
build_preset windows
test_preset windows
