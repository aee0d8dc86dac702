/*
 * Reads picture rows, each pairing an image id taken from the row's key with a required file path.
 */
#include "data/ImageTable.h"
#include "data/Tables.h"

namespace data {

ImageRow::ImageRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    filePath = requiredText("filePath");
}

const ImageTable& image_data() {
    return Tables::current().once<ImageTable>("image_data", [] {
        return ImageTable::load({"image_data", "id"});
    });
}

}  // namespace data
