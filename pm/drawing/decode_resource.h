// SPDX-FileCopyrightText: the pmSkreel developers
// SPDX-License-Identifier: MIT
// Decoding a picture resource of the program's module, with the error that
// explains a missing or malformed one.
#pragma once

#include <span>
#include <string>

#include "pm/core/errors.h"
#include "pm/resource.h"

namespace pm {

template <typename Decoded>
using DecodeFn = bool (*)(std::span<const unsigned char>, Decoded*, std::string*);

// `what` names the resource in the error: "Bitmap 17", "Icon 256".
template <typename Decoded>
bool DecodeResource(const PmBinaryResource* res, const std::string& what, DecodeFn<Decoded> decode,
                    Decoded* out) {
    if (!res) {
        SetError(kErrResourceNotFound, what + " not found");
        return false;
    }
    std::string why;
    if (!decode({res->data, res->size}, out, &why)) {
        SetError(kErrBadResource, what + ": " + why);
        return false;
    }
    return true;
}

}  // namespace pm
