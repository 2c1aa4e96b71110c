/*
 * Walks a folder tree depth first and hands each file path to a callback. SearchFiles records the
 * start folder's identity. SearchFolder then lists each folder, sorts its entries with NameOrder
 * and reports its files at once. It collects the subfolders for afterwards and checks them against
 * a shared identity map, so each folder is entered once. Optional callbacks hear of folders that
 * are unlisted or skipped, and a pump runs after each entry.
 */
#include "core/filesearch.h"

#include "platform/childprocess.h"
#include "platform/filesystem.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace pw {

std::string TrimNulls(std::string_view text)
{
    // The view is built with length 2 so that the NUL is in the set; a plain literal would end at
    // it. "a.pdf\0\0" becomes "a.pdf".
    const auto end = text.find_last_not_of(std::string_view("\0 ", 2));
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

bool NameOrder(const std::string& a, const std::string& b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y));
        });
    const bool more = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
            return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y));
        });
    // Folding in both directions finds names that are equal without case, and then the raw bytes
    // decide. So "Doc" comes before "doc", because 'D' is below 'd'.
    return less || (!more && a < b);
}

namespace {

using FolderIdentity = std::pair<std::uint64_t, std::uint64_t>;
// Each folder searched, by identity, with the path it was searched under.
using SearchedFolders = std::map<FolderIdentity, std::string>;

void SearchFolder(const std::string& folder, const std::function<void(const std::string&)>& found,
                  const SearchOptions& options, SearchedFolders& searched)
{
    std::vector<FolderEntry> entries;
    int error = 0;
    if (!ListFolder(folder, entries, &error)) {
        if (options.unlisted)
            options.unlisted(folder, ErrorText(error));
        return;
    }
    // Directories hand their entries out in no useful order; people expect names sorted.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return NameOrder(a.name, b.name); });
    std::vector<std::string> subfolders;
    for (const FolderEntry& entry : entries) {
        const std::string name = TrimNulls(entry.name);
        if (!name.empty()) {
            if (entry.isFolder) {
                // Subfolders are counted in sorted order, so with 200 slots the first 200 names
                // are kept.
                if (options.subfolderSlots <= 0 || subfolders.size() < std::size_t(options.subfolderSlots))
                    subfolders.push_back(JoinPath(folder, name));
            } else if (found) {
                found(JoinPath(folder, name));
            }
        }
        // Runs for every entry, even one whose name is empty.
        if (options.pump)
            options.pump();
    }
    for (const std::string& sub : subfolders) {
        FolderIdentity id;
        if (!IdentityOf(sub, id.first, id.second)) {
            // Its listing fails, and the reason goes to unlisted.
            SearchFolder(sub, found, options, searched); // tells why it cannot be listed
            continue;
        }
        // For an identity already in the map, emplace changes nothing, and at points to the path
        // first searched, which the skip message names.
        const auto [at, fresh] = searched.emplace(id, sub);
        if (fresh)
            SearchFolder(sub, found, options, searched);
        else if (options.skipped)
            options.skipped(sub, "leads to " + at->second + ", which is searched already");
    }
}

} // namespace

void SearchFiles(const std::string& folder, const std::function<void(const std::string&)>& found,
                 const SearchOptions& options)
{
    SearchedFolders searched;
    FolderIdentity id;
    // The root is entered first, so a link back up to it is skipped. A root whose identity cannot
    // be read is still searched.
    if (IdentityOf(folder, id.first, id.second))
        searched.emplace(id, folder);
    SearchFolder(folder, found, options, searched);
}

void SearchFiles(const std::string& folder, std::vector<std::string>& results,
                 const std::function<void()>& pump)
{
    // With the default options the 200-subfolder limit applies and no unlisted handler is set, so
    // folders that cannot be listed pass silently.
    SearchOptions options;
    options.pump = pump;
    SearchFiles(folder, [&results](const std::string& file) { results.push_back(file); }, options);
}

} // namespace pw
