/*
 * Reorders UTF-8 text for display by converting it to UTF-16, letting ICU resolve the directions
 * of the whole text once, and then writing each paragraph in visual order, followed by its
 * separator, into one buffer. The two ICU objects this needs belong to a workspace of the calling
 * thread that grows and is reused, so calls share no state between threads and take no lock.
 */
#include "framework/utility/bidi_text.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

#include "framework/utility/utf8.h"

namespace Tessarin::Utility {

namespace {

// A bidirectional object opened for a fixed size allocates nothing while it is used; a longer
// text opens a larger one.
class Workspace {
 public:
  // Growing replaces both ICU objects, so pointers taken earlier dangle. Call this before line(),
  // as LogicalToVisual does.
  UBiDi* paragraph(std::int32_t length) {
    Reserve(length);
    return paragraph_.get();
  }
  UBiDi* line() { return line_.get(); }

  void Reserve(std::int32_t length) {
    if (paragraph_ && length <= capacity_) return;
    // Doubles from the last size: a first text of 1000 units goes 256, 512, 1024.
    std::int32_t capacity = capacity_ > 0 ? capacity_ : kInitialCapacity;
    while (capacity < length) capacity *= 2;
    paragraph_ = Open(capacity);
    line_ = Open(capacity);
    capacity_ = capacity;
  }

 private:
  static constexpr std::int32_t kInitialCapacity = 256;

  struct Close {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
  };
  using Handle = std::unique_ptr<UBiDi, Close>;

  static Handle Open(std::int32_t capacity) {
    UErrorCode status = U_ZERO_ERROR;
    Handle bidi(ubidi_openSized(capacity, 0, &status));
    Check(status);
    return bidi;
  }

 public:
  static void Check(UErrorCode status) {
    if (U_FAILURE(status)) {
      throw std::runtime_error(std::string("bidirectional reordering failed: ") + u_errorName(status));
    }
  }

 private:
  Handle paragraph_;
  Handle line_;
  std::int32_t capacity_ = 0;
};

Workspace& ThreadWorkspace() {
  thread_local Workspace workspace;
  return workspace;
}

// Counts the separator units at the end of a paragraph: 2 for "abc\r\n", 0 for a last line without
// an end.
std::int32_t SeparatorLength(const icu::UnicodeString& text, std::int32_t start, std::int32_t limit) {
  std::int32_t end = limit;
  while (end > start && u_charDirection(text.charAt(end - 1)) == U_BLOCK_SEPARATOR) --end;
  return limit - end;
}

}  // namespace

bool BidiText::IsStrongRightToLeft(char32_t character) {
  const UCharDirection direction = u_charDirection(static_cast<UChar32>(character));
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

bool BidiText::StartsWithStrongRightToLeft(std::string_view text) {
  std::size_t at = 0;
  return !text.empty() && IsStrongRightToLeft(Utf8::Decode(text, at));
}

std::string BidiText::LogicalToVisual(std::string_view text) {
  const icu::UnicodeString logical =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const std::int32_t length = logical.length();
  Workspace& workspace = ThreadWorkspace();
  UBiDi* paragraphs = workspace.paragraph(length);
  UErrorCode status = U_ZERO_ERROR;
  // The default level is worked out for each paragraph from its first strong character. ICU keeps
  // a pointer to the text instead of a copy, so `logical` must stay alive and unchanged until the
  // last line is written.
  ubidi_setPara(paragraphs, logical.getBuffer(), length, UBIDI_DEFAULT_LTR, nullptr, &status);
  Workspace::Check(status);

  // ICU reorders a text of several paragraphs as one line, which would swap the lines; each
  // paragraph is reordered on its own, without its separator.
  icu::UnicodeString visual;
  // Mirroring and dropping control marks never lengthen the text, so `length` units suffice; the
  // extra one leaves room for the terminator ICU writes. `visual` cannot be used as a string until
  // releaseBuffer.
  UChar* out = visual.getBuffer(length + 1);
  std::int32_t written = 0;
  const std::int32_t count = ubidi_countParagraphs(paragraphs);
  for (std::int32_t index = 0; index < count && U_SUCCESS(status); ++index) {
    std::int32_t start = 0, limit = 0;
    ubidi_getParagraphByIndex(paragraphs, index, &start, &limit, nullptr, &status);
    if (U_FAILURE(status)) break;
    const std::int32_t separator = SeparatorLength(logical, start, limit);
    // ICU refuses an empty range. In "A\n\nB" the middle paragraph is only its separator, which is
    // copied below.
    if (limit - separator > start) {
      UBiDi* line = workspace.line();
      ubidi_setLine(paragraphs, start, limit - separator, line, &status);
      written += ubidi_writeReordered(line, out + written, length + 1 - written,
                                      UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    }
    for (std::int32_t i = limit - separator; i < limit; ++i) out[written++] = logical.charAt(i);
  }
  // Closes the buffer before Check can throw; after an error the string is left empty.
  visual.releaseBuffer(U_SUCCESS(status) ? written : 0);
  Workspace::Check(status);
  std::string result;
  visual.toUTF8String(result);
  return result;
}

std::string BidiText::ToDisplayOrder(std::string_view text) {
  if (!StartsWithStrongRightToLeft(text)) return LogicalToVisual(text);
  std::string marked;
  marked.reserve(text.size() + 3);
  // The mark takes 3 bytes in UTF-8, hence the reserve above. It only steers the direction and is
  // removed with the other control marks.
  Utf8::Append(marked, RightToLeftMark);
  marked.append(text);
  return LogicalToVisual(marked);
}

// Helps only the thread that calls it; the workspace never shrinks.
void BidiText::Preallocate(std::int32_t length) { ThreadWorkspace().Reserve(length); }

}  // namespace Tessarin::Utility
