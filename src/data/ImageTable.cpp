#include "data/ImageTable.h"

namespace data {

ImageRow::ImageRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    filePath = requiredText("filePath");
}

const ImageTable& image_data() {
    static const ImageTable table = ImageTable::load({"image_data", "id"});
    return table;
}

}  // namespace data
