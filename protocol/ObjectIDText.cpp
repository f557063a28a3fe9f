/*
 * Builds an object identifier's text from the type's standard name and the instance.
 */
#include "protocol/BACnetNames.h"
#include "protocol/ObjectID.h"

namespace delver {

std::string ObjectID::text() const {
    std::string text = BACnetNames::objectTypeName(type_);
    text += ' ';
    text += std::to_string(instance_);
    return text;
}

}  // namespace delver
