/*
 * Wraps OpenSSL and zlib in functions that take and return whole byte strings and report failure
 * through Fail. Both AES directions share Aes, and both compression directions share Squeeze,
 * which differ by a flag or by the zlib functions passed in. The functions share no state of their
 * own, so they can be called in any order. KeyedStore chains them to seal a file: Gzip, then
 * AesEncrypt under a key from DeriveKey.
 */
#include "engine/storage/Crypto.h"

#define ZLIB_CONST
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>

#include "engine/core/Failure.h"

namespace nf {
namespace {

constexpr size_t kAesBlock = 16;
// Part of the stored format: with another count DeriveKey gives another key, and files sealed
// before can no longer be opened.
constexpr int kKeyRounds = 1000;
/// zlib's largest window, plus the flag for a gzip wrapper.
constexpr int kGzipWindow = MAX_WBITS + 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int Length(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

std::string Aes(std::string_view input, std::string_view key, std::string_view vector, bool encrypt) {
    // The sizes choose the cipher: a key of 32 bytes with a vector gives "aes-256-cbc". A key of
    // 20 bytes gives "aes-160-cbc", which does not exist, so the lookup returns null and the call
    // fails below.
    const std::string name = fmt::format("aes-{}-{}", key.size() * 8, vector.empty() ? "ecb" : "cbc");
    const EVP_CIPHER* cipher = EVP_get_cipherbyname(name.c_str());
    if (!cipher || (!vector.empty() && vector.size() != kAesBlock)) Fail("the AES key or vector has a wrong size");

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, and 16
    // also to 32.
    std::string output(input.size() + kAesBlock, '\0');
    int body = 0, tail = 0;
    // Final writes the last block behind what Update wrote, and when decrypting it checks the
    // padding. For 20 plain bytes, `body` and `tail` are both 16.
    if (!EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), vector.empty() ? nullptr : In(vector), encrypt) ||
        !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), Length(input)) ||
        !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
        Fail("the data cannot be decrypted");
    }
    output.resize(body + tail);
    return output;
}

/// Runs an initialised zlib stream over the whole input, and ends it.
std::string Squeeze(z_stream& stream, std::string_view input, int (*step)(z_stream*, int), int (*end)(z_stream*)) {
    stream.next_in = In(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output, chunk(1 << 14, '\0');
    int result = Z_OK;
    // A full chunk means that more output may be waiting. An output of 40000 bytes takes three
    // rounds: 16384, 16384 and 7232. Input that is cut short leaves room in the chunk without
    // reaching Z_STREAM_END, which ends the loop and fails below.
    do {
        stream.next_out = Out(chunk);
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = step(&stream, Z_FINISH);
        output.append(chunk, 0, chunk.size() - stream.avail_out);
    } while ((result == Z_OK || result == Z_BUF_ERROR) && stream.avail_out == 0);
    // Comes before the check, so that zlib's state is freed for damaged data too.
    end(&stream);
    if (result != Z_STREAM_END) Fail("the compressed data is damaged");
    return output;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    std::string digest(16, '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_md5(), nullptr)) Fail("MD5 is not available");
    return ToHex(digest);
}

std::string ToHex(std::string_view bytes) {
    // Read as unsigned, so that the byte 0xe9 prints as "e9" and not as a negative number.
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for every three bytes begun, plus the zero that EVP_EncodeBlock appends: 5
    // bytes need 9, and the resize keeps 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), Length(bytes)));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string bytes(text.size(), '\0');
    // The decoder counts padding as zero bytes: "TQ==" yields 3, and taking off 2 leaves the
    // single byte "M". Malformed text yields -1, which is below any padding.
    const int padded = EVP_DecodeBlock(Out(bytes), In(text), Length(text));
    const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
    if (padded < padding) Fail("the text is not base 64");
    bytes.resize(padded - padding);
    return bytes;
}

std::string SecureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), Length(bytes)) != 1) Fail("the system has no secure random source");
    return bytes;
}

std::string NewGuid() {
    std::string bytes = SecureRandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // Version 4.
    // Sets the top two bits to 10, the standard UUID variant, so the digit after the third dash is
    // 8, 9, a or b.
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    std::string text = ToHex(bytes);
    // From the back, so that each insertion leaves the remaining positions valid.
    for (const size_t dash : {20, 16, 12, 8}) text.insert(dash, "-");
    return text;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view vector) {
    return Aes(plain, key, vector, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view vector) {
    return Aes(cipher, key, vector, false);
}

std::string DeriveKey(std::string_view password, std::string_view salt) {
    // The length asks for 32 bytes, which makes Aes choose a 256-bit cipher.
    std::string key(32, '\0');
    if (!PKCS5_PBKDF2_HMAC(password.data(), Length(password), In(salt), Length(salt), kKeyRounds, EVP_sha256(),
                           Length(key), Out(key))) {
        Fail("no key can be derived");
    }
    return key;
}

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    return Squeeze(stream, bytes, deflate, deflateEnd);
}

std::string Gunzip(std::string_view bytes) {
    z_stream stream{};
    // With this window zlib accepts a gzip header and rejects a bare zlib stream.
    inflateInit2(&stream, kGzipWindow);
    return Squeeze(stream, bytes, inflate, inflateEnd);
}

}  // namespace nf
