#include "engine/import/FolderCategory.h"

#include "platform/TextField.h"

namespace zendrel {

namespace {

constexpr int kCategoryWidth = 30;
constexpr int kCategoryGrowsBelow = 15;

} // namespace

QString folderCategory(const QString& top, const QStringList& folders)
{
    QString category = top;
    for (const QString& folder : folders) {
        if (category == top) {
            category = folder;
        } else {
            const QString grown = withoutTrailingBlanks(category);
            if (grown.size() < kCategoryGrowsBelow)
                category = grown + QStringLiteral(": ") + folder;
        }
        category = cutToWidth(category, kCategoryWidth);
    }
    // A root's name of the browser's file can be longer than a category.
    return cutToWidth(category, kCategoryWidth);
}

} // namespace zendrel
