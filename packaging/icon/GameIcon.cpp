#include "GameIcon.h"

#include "pm/resource.h"
#include "resources/Resources.h"
#include "resources/ids.h"

std::optional<pm::Image> LoadGameIcon(std::string* error) {
    PmAttachResources(&SkreelResources());
    const PmBinaryResource* resource = PmFindPointer(ID_MAINWND);
    if (resource == nullptr) {
        *error = "the resources hold no icon " + std::to_string(ID_MAINWND);
        return std::nullopt;
    }
    pm::Image icon;
    if (!PmPointerImage(*resource, &icon, error)) return std::nullopt;
    return icon;
}

pm::Image ScaledByWholeFactor(const pm::Image& picture, int factor) {
    pm::Image scaled;
    scaled.width = picture.width * factor;
    scaled.height = picture.height * factor;
    scaled.pixels.reserve(std::size_t(scaled.width) * std::size_t(scaled.height));
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.pixels.push_back(picture.at(x / factor, y / factor));
    return scaled;
}
