#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

/// How many subfolders of one folder the window's search remembers; later ones are not searched.
inline constexpr int kSubfolderSlots = 200;

/// `text` without its trailing run of NUL characters and spaces; empty when it holds only those.
std::string TrimNulls(std::string_view text);

/// True when `a` comes before `b` in the order a folder is searched: letters compared without
/// case, ties broken byte by byte ("doc1", "Doc2", "doc3").
bool NameOrder(const std::string& a, const std::string& b);

struct SearchOptions
{
    /// How many subfolders of any one folder are searched; 0 means all of them.
    int subfolderSlots = kSubfolderSlots;
    /// Runs after each entry, so that the window stays responsive during a long search.
    std::function<void()> pump;
    /// Told of every folder that could not be listed, with the reason; the search goes on.
    std::function<void(const std::string& folder, const std::string& reason)> unlisted;
    /// Told of every subfolder that is not searched because the search has been there already
    /// (a link back into the tree, a second link to one folder), with the reason.
    std::function<void(const std::string& folder, const std::string& reason)> skipped;
};

/// Hands every file below `folder` to `found`: first the folder's own files, then, depth
/// first, the files of each subfolder, each folder's entries in name order (`NameOrder`).
/// Hidden entries are included. Links to folders are followed like folders, and each folder
/// (known by its device and inode) is searched once: a link that leads back into the search
/// is passed to `skipped` instead, so that the search cannot run in circles.
void SearchFiles(const std::string& folder, const std::function<void(const std::string&)>& found,
                 const SearchOptions& options);

/// The window's search: appends the files to `results`, searches at most 200 subfolders of
/// any folder, and passes over a folder that cannot be listed.
void SearchFiles(const std::string& folder, std::vector<std::string>& results,
                 const std::function<void()>& pump = {});

} // namespace pw
