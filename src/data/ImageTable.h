#pragma once
// image_data: pictures of the task list, keyed by image id (from 0). The task
// list keeps its layout picture for an icon without a row (use tryFind).

#include <string>

#include "data/Table.h"

namespace data {

struct ImageRow : Row {
    explicit ImageRow(Row raw);

    int id = 0;
    std::string filePath;
};

using ImageTable = Table<ImageRow>;
const ImageTable& image_data();

}  // namespace data
