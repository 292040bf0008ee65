# Settings every target of the project takes through mirdex_options: strict warnings, no
# contraction of a*b+c into fused multiply-adds (the design rounds after each operation), and the
# sanitizers when MIRDEX_SANITIZE or MIRDEX_FUZZ is on.
add_library(mirdex_options INTERFACE)
target_compile_options(mirdex_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -ffp-contract=off -fno-fast-math)

if(MIRDEX_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "MIRDEX_FUZZ needs clang and libFuzzer: configure with CXX=clang++-14 (scripts/fuzz does)")
endif()

if(MIRDEX_SANITIZE OR MIRDEX_FUZZ)
  # Every finding stops the program: a test or a fuzz run that goes on after one would pass.
  # The library's own checks catch an index past the end of a std::array, which the address
  # sanitizer cannot see inside one object such as the element table.
  target_compile_options(mirdex_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
    -D_GLIBCXX_ASSERTIONS)
  target_link_options(mirdex_options INTERFACE -fsanitize=address,undefined)
endif()

if(MIRDEX_FUZZ)
  # Coverage feedback for libFuzzer in every library a fuzz target links; the targets themselves
  # add -fsanitize=fuzzer, which brings libFuzzer's main. The design never divides by zero under
  # its checked input, so a division by zero there is a finding too.
  target_compile_options(mirdex_options INTERFACE -fsanitize=fuzzer-no-link,float-divide-by-zero)
  target_link_options(mirdex_options INTERFACE -fsanitize=float-divide-by-zero)
endif()
