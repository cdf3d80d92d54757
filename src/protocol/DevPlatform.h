// What the desktop's stand-in for the phone's sign-in and store issues, and the development server checks.
//
// A token is its subject followed by a checksum, which binds it to one identity or to one order of one product. There
// is no secret in it: it proves that the right steps were taken, not who took them. A real server would ask the
// platform instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nf::DevPlatform {

/// The `Type` of a sign-in result, and the `ThirdParty` of a binding.
inline constexpr int kSignInType = 1;

/// The `token` of the sign-in result {"id", "name", "token", "Type"} for the platform identity `id`.
std::string SignInToken(std::string_view id);
/// The identity that SignInToken() made the token for, or none if it did not make it.
std::optional<std::string> IdentityOf(std::string_view token);

/// The `purchaseToken` of a payment. `orderId` is the decimal order reference, `sku` the store's product id.
std::string PurchaseToken(std::string_view orderId, std::string_view sku);

}  // namespace nf::DevPlatform
