# The native program as shipped: a static position-independent executable
# with Debian's hardening flags. Static, because a dynamic program spends
# about half of a conversion's time in the loader resolving the C++ runtime
# (see bench/); position-independent, so that it still loads at a random
# address. Every object of the program is compiled for it, the library too.
set(ROMTWINE_HARDENING_FLAGS
    -fPIE
    -fstack-protector-strong
    -fstack-clash-protection)
# The control-flow protection exists on x86 only.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
    list(APPEND ROMTWINE_HARDENING_FLAGS -fcf-protection)
endif()

foreach(target romtwine_core romtwine)
    target_compile_options(${target} PRIVATE ${ROMTWINE_HARDENING_FLAGS})
    # The checked string and memory functions work only where the compiler
    # optimises.
    target_compile_definitions(${target} PRIVATE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endforeach()

# Relocations resolved at start, then made read-only.
target_link_options(romtwine PRIVATE -static-pie -Wl,-z,relro -Wl,-z,now)
