#pragma once

// A page of a book, as a test shows it. A book is typed a page at a time: from the position
// the user reached, the rest of its text is read the way a book reads (below) and the first
// page the standard view lays out of it is the exercise; typing it to the end moves the
// position past it. The page is whatever CStandViewLayout makes the first page of, with the
// view's font, size and options: the desk asks its own view, so the page typed is the page
// seen.
//
// How a book reads: the text comes as a plain text file, often a PDF converted to text,
// whose lines were broken where the printed page ran out of width. A single line break
// (LF, CR LF or CR) is therefore a blank between words, and so is a form feed (the
// converter's page break, which mostly falls inside a sentence); an empty line (two or more
// line breaks) ends a paragraph and is typed as Enter.
// Runs of blanks and tabs become one blank (a converter lays text out with them), and nothing of
// this kind is typed at the start of a page or twice in a row.

#include "session/standviewlayout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

struct BookChunk
{
    // The text from the position on, as it is typed (at most the length asked for).
    std::u16string text;
    // source[i]: the offset in the book of text[i]; source[text.size()]: the offset in the
    // book just past what text holds.
    std::vector<uint32_t> source;

    // The book position after the first typed characters of text were typed.
    uint32_t PositionAfter(size_t typed) const;
};

// The book's text from position on, read as above, at most maxUnits long.
BookChunk BookChunkAt(std::u16string_view book, uint32_t position, size_t maxUnits);

// True when nothing typable is left in the book from position on (it is typed to the end).
bool BookFinishedAt(std::u16string_view book, uint32_t position);

// The length of the first page of text that a view laid out like viewLayout shows (the
// layout is copied; the view itself is untouched).
uint32_t FirstPageLength(const CStandViewLayout& viewLayout, std::u16string_view text);

} // namespace kf
