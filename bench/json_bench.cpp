/*
 * Times parsing and writing JSON with three libraries over the same two texts, so their rates can
 * be compared side by side. The benchmark argument picks the text through Document: 0 is the
 * shipped configuration, any other value the generated array. Both texts are built on first use
 * and then shared, and each benchmark fetches its text before its loop, so building it is not
 * timed. The write benchmarks also parse once before the loop, which leaves only serialization in
 * the measurement. Account runs after the loop because it needs the final iteration count.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/debug.h"
#include "framework/core/shipped_resources.h"
#include "framework/json/json.h"

// The framework's JSON serializer beside nlohmann-json and RapidJSON, on the shipped
// configuration and on a generated document of about 5 MB, parsed and written in the same
// program. A parse includes destroying what it made.
namespace {

namespace Json = Tessarin::Serialization::Json;

const std::string& ShippedConfig() {
  // If the resource yields no text, an empty object stands in: parsing still works, but the
  // figures then describe a two-byte document.
  static const std::string text = Tessarin::Config::ShippedResources::LoadText("Core/config").value_or("{}");
  return text;
}

// Records of mixed kinds (texts with escapes, integers, decimals, booleans, nulls, nested
// arrays and objects) until the text passes 5 MB.
const std::string& GeneratedDocument() {
  static const std::string text = [] {
    std::string out = "[";
    // The size is tested before each record, so the text passes 5,242,880 bytes by less than one
    // record plus the closing bracket.
    for (int i = 0; out.size() < (5 << 20); ++i) {
      if (i) out += ',';
      // In the raw strings the backslashes reach the JSON itself, so parsers must decode the
      // escapes. The decimals are not padded: record 1005 gets price 8.5 (1005 % 997 and 1005 %
      // 100) and 4 as its last tag.
      out += R"({"id":)" + std::to_string(i) + R"(,"name":"item \")" + std::to_string(i) +
             R"(\" caf\u00e9","price":)" + std::to_string(i % 997) + "." + std::to_string(i % 100) +
             R"(,"active":)" + (i % 3 ? "true" : "false") + R"(,"note":null,"tags":["a","b",)" +
             std::to_string(i % 7) + R"(],"size":{"w":)" + std::to_string(i % 13) + R"(,"h":)" +
             std::to_string(i % 17) + "}}";
    }
    return out + "]";
  }();
  return text;
}

const std::string& Document(int which) { return which == 0 ? ShippedConfig() : GeneratedDocument(); }
const char* Label(int which) { return which == 0 ? "shipped config" : "5 MB document"; }

void Account(benchmark::State& state, const std::string& text) {
  // Bytes are counted from the source text for writes too, so the rates share one base even where
  // writers produce output of different lengths.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetLabel(Label(static_cast<int>(state.range(0))));
}

void BM_FrameworkParse(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Tessarin::PropertyTree tree = Json::GetPropertyTreeFromJson(text);
    benchmark::DoNotOptimize(tree);
  }
  Account(state, text);
}

void BM_NlohmannParse(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(document);
  }
  Account(state, text);
}

void BM_RapidJsonParse(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    // RapidJSON reports malformed input through this flag instead of throwing, so without the
    // check a failed parse would pass as a fast one.
    if (document.HasParseError()) state.SkipWithError("RapidJSON could not parse the document");
    benchmark::DoNotOptimize(document);
  }
  Account(state, text);
}

void BM_FrameworkWrite(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0)));
  const Tessarin::PropertyTree tree = Json::GetPropertyTreeFromJson(text);
  for (auto _ : state) benchmark::DoNotOptimize(Json::GetJsonFromPropertyTree(tree));
  Account(state, text);
}

void BM_NlohmannWrite(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0)));
  const nlohmann::json document = nlohmann::json::parse(text);
  for (auto _ : state) benchmark::DoNotOptimize(document.dump());
  Account(state, text);
}

void BM_RapidJsonWrite(benchmark::State& state) {
  const std::string& text = Document(static_cast<int>(state.range(0)));
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  for (auto _ : state) {
    // A new buffer each round includes its growth in the time, just as dump() builds a new string
    // on each call.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    benchmark::DoNotOptimize(buffer.GetString());
  }
  Account(state, text);
}

BENCHMARK(BM_FrameworkParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJsonParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameworkWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJsonWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
