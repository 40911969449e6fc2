#include "support/PathLabels.h"

#include "core/forms/PathLabel.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

std::vector<std::string> MakeLongSiblingFolders(const TTempDrive& drive)
{
    const std::string parent = "a_parent_folder_with_a_long_name_" + std::string(27, 'p') + "\\";
    std::vector<std::string> folders;
    for (const char* end : {"_one", "_two"}) {
        folders.push_back(parent + std::string(124, 'n') + end);
        drive.WriteFile(folders.back() + "\\file.txt", end);
    }
    return folders;
}

void ExpectElidedInTheMiddle(const TPathLabel& label, const std::string& path)
{
    const std::string shown = label.text().toStdString();
    EXPECT_LT(shown.size(), path.size()) << shown;
    EXPECT_TRUE(shown.starts_with(path.substr(0, 4))) << shown;
    EXPECT_TRUE(shown.ends_with(path.substr(path.size() - 12))) << shown;
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
    EXPECT_EQ(path, label.Path().toStdString());
    EXPECT_EQ(path, label.toolTip().toStdString());
}
