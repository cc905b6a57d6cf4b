# ORVO_SANITIZE=address builds everything with AddressSanitizer (LeakSanitizer comes with it on
# Linux) and UndefinedBehaviorSanitizer. Use a build folder of its own:
#   cmake -S . -B build-asan -G Ninja -DORVO_SANITIZE=address && cmake --build build-asan -j2
#   QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan -L e2e --output-on-failure
# The tests run with the suppressions below (leaks inside Qt, fontconfig and the keychain
# library, which are not ours to fix); any other finding fails the test.
set(ORVO_SANITIZE "" CACHE STRING "Sanitizers to build with: empty, or 'address' (ASan + LSan + UBSan)")
set_property(CACHE ORVO_SANITIZE PROPERTY STRINGS "" address)

set(ORVO_SANITIZER_TEST_ENVIRONMENT "")
if(ORVO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  set(dir ${CMAKE_CURRENT_LIST_DIR}/sanitizers)
  set(ORVO_SANITIZER_TEST_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
    "LSAN_OPTIONS=suppressions=${dir}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=suppressions=${dir}/ubsan.supp:print_stacktrace=1:halt_on_error=1")
elseif(NOT ORVO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ORVO_SANITIZE: unknown value '${ORVO_SANITIZE}' (empty or 'address')")
endif()
