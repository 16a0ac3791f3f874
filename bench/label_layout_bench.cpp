#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "framework/localization/label_text_layout.h"
#include "tests/support/fixed_label_view.h"

namespace {

using namespace Tessarin::Localization;

// What a label's rebuild does with its text: split and measure it, find the scale, search the
// wrap width, measure the result and join it. arg 0: a Latin caption, 1: a Hebrew one (each
// word put into display order to be measured).
void BM_LabelLayoutOfAWrappedCaption(benchmark::State& state) {
  const std::string text = state.range(0) == 0
                               ? "Collect your daily reward before midnight and get a free spin"
                               : "\xD7\x90\xD7\xA1\xD7\xA4\xD7\x95 \xD7\x90\xD7\xAA \xD7\x94\xD7\xA4\xD7\xA8\xD7\xA1 "
                                 "\xD7\x94\xD7\x99\xD7\x95\xD7\x9E\xD7\x99 \xD7\x9C\xD7\xA4\xD7\xA0\xD7\x99 "
                                 "\xD7\x97\xD7\xA6\xD7\x95\xD7\xAA \xD7\x95\xD7\xA7\xD7\x91\xD7\x9C\xD7\x95 "
                                 "\xD7\xA1\xD7\x99\xD7\x91\xD7\x95\xD7\x91 \xD7\x97\xD7\x99\xD7\xA0\xD7\x9D";
  testing_support::FixedLabelView view;  // 300 x 150 at size 40
  view.width = 300;
  view.height = 150;
  LabelTextSplitting splitting;
  LabelTextLayout layout(splitting);
  layout.SetView(&view);
  const auto font = view.Font();
  const int space = static_cast<int>(std::lround(font->CharacterAdvance(U' ', 40, engine::FontStyle::Normal)));
  const float lineHeight = font->LineHeight(font->fontSize(), engine::FontStyle::Normal);
  for (auto _ : state) {
    const Paragraph paragraph = layout.GetLogicalTextStructure(text, space);
    const float scale = layout.ResizeScale(paragraph, space, lineHeight);
    const auto wrapped = layout.WrapText(paragraph, scale, space, lineHeight, WrapMode::Allowed, 0);
    benchmark::DoNotOptimize(layout.CalculateBounds(font.get(), *wrapped.paragraph, 1, 40, 1, space, lineHeight));
    benchmark::DoNotOptimize(LabelTextLayout::BuildText(*wrapped.paragraph));
  }
}
BENCHMARK(BM_LabelLayoutOfAWrappedCaption)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
