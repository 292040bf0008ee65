# Settings every target of the project takes through mirdex_options: strict warnings, no
# contraction of a*b+c into fused multiply-adds (the design rounds after each operation), and the
# sanitizers when MIRDEX_SANITIZE is on.
add_library(mirdex_options INTERFACE)
target_compile_options(mirdex_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -ffp-contract=off -fno-fast-math)
if(MIRDEX_SANITIZE)
  target_compile_options(mirdex_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mirdex_options INTERFACE -fsanitize=address,undefined)
endif()
