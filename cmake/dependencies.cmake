# Libraries installed from Debian's packages by ./dev setup; nothing is downloaded at build time.
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

if(SHOP_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SHOP_BENCH)
  find_package(benchmark REQUIRED)
endif()
