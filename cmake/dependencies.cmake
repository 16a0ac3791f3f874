# Libraries installed from Debian's packages by ./dev setup; nothing is downloaded at build time.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)

if(SHOP_TESTS)
  find_package(GTest REQUIRED)
  # The packaged cpp-httplib is a compiled library; its flags must match how it was built.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  find_package(OpenSSL REQUIRED)
endif()
if(SHOP_BENCH)
  find_package(benchmark REQUIRED)
endif()
