# Cross build for 64-bit ARM (the CPU of the phones the game ships to) with Debian's cross
# compiler, against the arm64 libraries of a multiarch Debian (`scripts/install-deps arm64`
# installs both). Programs built here run under user-mode emulation: CTest and test discovery
# start them through CMAKE_CROSSCOMPILING_EMULATOR.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DGLINTWORK_PREBUILT_CONTENT=$PWD/build/content

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GLINTWORK_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${GLINTWORK_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GLINTWORK_TRIPLET}-g++)

# The arm64 libraries live in Debian's multiarch folders (/usr/lib/aarch64-linux-gnu), next to
# the native ones and under the same /usr/include; naming the architecture makes find_library
# and find_package look there and never in the x86-64 folders. Programs found stay the build
# machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE ${GLINTWORK_TRIPLET})

# pkg-config for the target: the cross wrapper reads only the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE ${GLINTWORK_TRIPLET}-pkg-config CACHE FILEPATH "pkg-config of the target")

# The emulator takes the loader from the cross toolchain's C library (-L), and the loader must
# then take libc, libstdc++ and the other runtime libraries from the same place (/lib inside
# that root): the multiarch arm64 libc beside it can be of another Debian revision, and that
# loader with that libc hangs in the first pthread_create. The arm64 libraries of the
# multiarch folders are found as usual.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/${GLINTWORK_TRIPLET} -E LD_LIBRARY_PATH=/lib)
