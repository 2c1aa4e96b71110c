/*
 * Turns a raw book into the text that is actually typed, starting at a saved offset. BookChunkAt
 * folds line breaks, form feeds, blanks and tabs into single separators and records each emitted
 * character's offset in the book. PositionAfter maps a count of typed characters back through that
 * table. BookFinishedAt asks for a one-unit chunk, and FirstPageLength has a copied view layout
 * decide how much of a chunk makes a page.
 */
#include "bookpage.h"

#include "platform/typable.h"

#include <algorithm>

namespace kf {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

uint32_t BookChunk::PositionAfter(size_t typed) const
{
    if (source.empty())
        return 0;
    // The clamp lands on the final entry, which is the offset just past the text: text "ab" taken
    // from offsets 5 and 6 has source {5,6,7}, so PositionAfter(2) or more gives 7.
    return source[std::min(typed, source.size() - 1)];
}

BookChunk BookChunkAt(std::u16string_view book, uint32_t position, size_t maxUnits)
{
    BookChunk chunk;
    // A position past the end yields an empty chunk whose source holds only the book size.
    size_t i = std::min<size_t>(position, book.size());
    // What the text holds so far ends in: 0 nothing, 1 a blank, 2 a paragraph end.
    int pending = 0;
    uint32_t pendingAt = 0;
    const auto emit = [&](char16_t c, size_t at) {
        chunk.text += c;
        chunk.source.push_back(static_cast<uint32_t>(at));
    };
    while (i < book.size() && chunk.text.size() < maxUnits) {
        const char16_t c = book[i];
        if (c == u'\r' || c == u'\n' || c == u'\f') {
            // Count the line breaks of this run of white space.
            size_t breaks = 0;
            size_t j = i;
            while (j < book.size() && (book[j] == u'\r' || book[j] == u'\n' || book[j] == u'\f' ||
                                       IsBlank(book[j]))) {
                if (book[j] == u'\n' || (book[j] == u'\r' && (j + 1 >= book.size() || book[j + 1] != u'\n')))
                    ++breaks;
                ++j;
            }
            // One line break counts as a blank; two or more ("\n\n", "\r\n\r\n") end a paragraph,
            // typed as '\r'. A CR counts only when no LF follows it.
            const int kind = breaks >= 2 ? 2 : 1;
            // The stronger separator wins, and pendingAt keeps where its run began.
            if (pending < kind) {
                pending = kind;
                pendingAt = static_cast<uint32_t>(i);
            }
            i = j;
            continue;
        }
        // Characters with a TypableLength of 0 are skipped, but only blanks set a pending
        // separator.
        if (IsBlank(c) || TypableLength(book, i) == 0) {
            if (pending < 1 && IsBlank(c)) {
                pending = 1;
                pendingAt = static_cast<uint32_t>(i);
            }
            ++i;
            continue;
        }
        if (pending && !chunk.text.empty()) {
            // A separator is never emitted at a page's start, nor as a chunk's last unit.
            if (chunk.text.size() + 1 >= maxUnits)
                break;
            emit(pending == 2 ? u'\r' : u' ', pendingAt);
        }
        pending = 0;
        const size_t n = TypableLength(book, i);
        // A character of several units, such as a surrogate pair, is never split at the chunk's
        // end.
        if (chunk.text.size() + n > maxUnits)
            break;
        for (size_t k = 0; k < n; ++k)
            emit(book[i + k], i + k);
        i += n;
    }
    // Past the chunk: the next character not yet taken (white space that follows the last
    // character is left for the next page, which skips it anyway).
    chunk.source.push_back(static_cast<uint32_t>(chunk.source.empty() ? i : chunk.source.back() + 1));
    return chunk;
}

bool BookFinishedAt(std::u16string_view book, uint32_t position)
{
    // The chunk is empty only when no typable character remains.
    return BookChunkAt(book, position, 1).text.empty();
}

uint32_t FirstPageLength(const CStandViewLayout& viewLayout, std::u16string_view text)
{
    if (text.empty())
        return 0;
    CStandViewLayout layout = viewLayout;
    layout.SetText(text.data(), static_cast<uint32_t>(text.size()), nullptr, 0);
    // The layout's page end is capped at the text length.
    return std::min<uint32_t>(layout.PageEnd(0), static_cast<uint32_t>(text.size()));
}

} // namespace kf
