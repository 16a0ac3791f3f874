# Libraries installed from Debian's packages by ./dev setup; nothing is downloaded at build time.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto SSL)
# The packaged cpp-httplib is a compiled library; its flags must match how it was built. It
# serves the platform's in-process stand-ins of the publisher's servers and the tests'
# loopback servers.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(SHOP_TESTS)
  find_package(GTest REQUIRED)
  find_package(OpenSSL REQUIRED)
endif()
if(SHOP_BENCH)
  find_package(benchmark REQUIRED)
  # Header-only; a peer the JSON benchmark measures the framework's parser against.
  find_package(RapidJSON REQUIRED)
endif()
