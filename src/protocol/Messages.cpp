/*
 * Turns a message into JSON for logs by way of reflection, so one function serves every message
 * type. The masking is done on a copy, which leaves the caller's message as it was.
 */
#include "protocol/Messages.h"

#include <google/protobuf/util/json_util.h>

#include <memory>

namespace nf {

std::string DiagnosticText(const google::protobuf::Message& message) {
    const std::unique_ptr<google::protobuf::Message> shown(message.New());
    shown->CopyFrom(message);
    const google::protobuf::Reflection& reflection = *shown->GetReflection();
    for (const char* secret : {"Account", "Password", "PurchaseToken", "Token", "VisitorAccount"}) {
        const auto* field = shown->GetDescriptor()->FindFieldByName(secret);
        // A field that the type lacks or that is not set is passed over, so "***" shows that there
        // was a value. SetString needs a singular string field, which holds for any name added to
        // the list too.
        if (field && reflection.HasField(*shown, field)) reflection.SetString(shown.get(), field, "***");
    }

    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(*shown, &text, options);
    return status.ok() ? text : status.ToString();
}

}  // namespace nf
