/*
 * Times a whole content load: a thousand small JSON files are written once to a temporary folder,
 * then each iteration reads them into a fresh data set and links their references. The folder's
 * constructor also points the engine's content path at itself, so it has to exist before the first
 * load and outlive the last one.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/application.h"
#include "engine/data/data_set.h"

namespace {

enum class Category { Food, Toy, Tool };
constexpr engine::EnumName<Category> kCategoryNames[] = {
    {"Food", Category::Food}, {"Toy", Category::Toy}, {"Tool", Category::Tool}};
std::span<const engine::EnumName<Category>> EnumNames(Category) { return kCategoryNames; }

struct Price {
  int amount = 0;
  std::string currency;
  static void DeclareFields(engine::DataFields<Price>& f) {
    // The first price in each written product leaves its currency out and so relies on the
    // fallback given here.
    f.Add("amount", &Price::amount).Add("currency", &Price::currency, "coins");
  }
};

struct Product : engine::DataAsset {
  std::string title;
  Category category = Category::Food;
  std::vector<Price> prices;
  engine::AssetRef<Product> upgrade;
  static void DeclareFields(engine::DataFields<Product>& f) {
    f.Add("title", &Product::title)
        .Add("category", &Product::category)
        .Add("prices", &Product::prices)
        .Add("upgrade", &Product::upgrade);
  }
};

constexpr int kAssets = 1000;

// A content folder of 1,000 small product files, each referring to the next.
class ProductFolder {
 public:
  // The random suffix keeps two runs at the same time from writing to, or deleting, each other's
  // folder.
  ProductFolder() : root_(std::filesystem::temp_directory_path() / ("data_asset_bench_" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(root_ / "Products");
    for (int i = 0; i < kAssets; ++i) {
      // Product 0 names product_1 and so on, while product 999 gets null, so no reference points
      // at a file that was not written.
      const std::string next = i + 1 < kAssets ? "\"product_" + std::to_string(i + 1) + "\"" : "null";
      std::ofstream(root_ / "Products" / ("product_" + std::to_string(i) + ".json"))
          << R"({"title": "Product )" << i << R"(", "category": "Toy", "prices": [{"amount": )" << i
          << R"(}, {"amount": 3, "currency": "gems"}], "upgrade": )" << next << "}";
    }
    engine::Application::SetContentPath(root_);
  }
  ~ProductFolder() { std::filesystem::remove_all(root_); }

 private:
  std::filesystem::path root_;
};

void BM_Load1000SmallDataAssets(benchmark::State& state) {
  ProductFolder folder;
  for (auto _ : state) {
    engine::DataSet data;
    auto products = data.LoadFolder<Product>("Products");
    data.Resolve();
    benchmark::DoNotOptimize(products);
    // Checks the count and one resolved link; only the last product has no upgrade, so it must not
    // come first in the list.
    if (products.size() != kAssets || !products.front()->upgrade) state.SkipWithError("the folder did not load");
  }
  state.SetItemsProcessed(state.iterations() * kAssets);
  state.SetLabel("1,000 files: read, parse, resolve");
}
BENCHMARK(BM_Load1000SmallDataAssets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
