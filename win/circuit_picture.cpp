/*
 * Turns an embedded picture into an opaque 32-bit bitmap at the window's DPI and draws a pair's
 * legs onto a copy of such a bitmap. Loading runs as a chain: the kind and DPI choose a resource,
 * WIC decodes its bytes, a scaler joins in only when the size differs, a converter gives one known
 * pixel layout, and the pixels are then laid onto white. Painting legs only reads the base, so one
 * loaded picture can serve pair after pair. A step that is checked and fails ends the chain with
 * null, and the owning pointers release what was obtained so far.
 */
#include "win/circuit_picture.h"

#include "res/window_resources.h"
#include "win/layout.h"

#include <wincodec.h>

#include <cstdint>
#include <span>

namespace ostrevo::win {
namespace {

// From 150 % the 1x drawing would be blown up by half or more and blur;
// the 2x one is then scaled down instead.
constexpr UINT DoubleSizeFromDpi = 144;

// The span points straight into the module's loaded resource, so there is nothing to free and it
// stays valid while the module is loaded. A missing resource gives an empty span.
std::span<const BYTE> ResourceBytes(HINSTANCE instance, int id) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const BYTE*>(bytes), SizeofResource(instance, found)};
}

// Premultiplied pixels over white: each channel gains what the alpha leaves
// uncovered. The result is opaque, so any control draws it as it is.
void LayOntoWhite(std::span<std::uint32_t> pixels) {
    for (std::uint32_t& pixel : pixels) {
        // Premultiplied channels never exceed their alpha, so no sum passes 255 and carries into
        // the next channel. Half-covered black, 0x80000000, has 127 uncovered and becomes
        // 0xFF7F7F7F.
        const std::uint32_t uncovered = 255u - (pixel >> 24);
        const std::uint32_t b = (pixel & 0xFFu) + uncovered;
        const std::uint32_t g = ((pixel >> 8) & 0xFFu) + uncovered;
        const std::uint32_t r = ((pixel >> 16) & 0xFFu) + uncovered;
        pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

int ResourceId(CircuitKind kind, bool doubleSize) {
    switch (kind) {
    case CircuitKind::Feedback:
        return doubleSize ? OSTREVO_IDR_CIRCUIT_FEEDBACK_2X : OSTREVO_IDR_CIRCUIT_FEEDBACK;
    case CircuitKind::Negative:
        return doubleSize ? OSTREVO_IDR_CIRCUIT_NEGATIVE_2X : OSTREVO_IDR_CIRCUIT_NEGATIVE;
    // Main leaves the switch for the return below it, which also keeps a result for a value
    // outside the enumeration.
    case CircuitKind::Main:
        break;
    }
    return doubleSize ? OSTREVO_IDR_CIRCUIT_2X : OSTREVO_IDR_CIRCUIT;
}

} // namespace

UniqueBitmap LoadCircuitPicture(HINSTANCE instance, UINT dpi, int width96, int height96) {
    return LoadCircuitPicture(instance, CircuitKind::Main, dpi, width96, height96);
}

UniqueBitmap LoadCircuitPicture(HINSTANCE instance, CircuitKind kind, UINT dpi, int width96,
                                int height96) {
    const std::span<const BYTE> png =
        ResourceBytes(instance, ResourceId(kind, dpi >= DoubleSizeFromDpi));
    if (png.empty()) {
        return nullptr;
    }
    IWICImagingFactory* rawFactory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&rawFactory)))) {
        return nullptr;
    }
    // ComPtr is a unique_ptr and cannot take an out parameter itself, so each interface arrives in
    // a raw pointer and is handed to its owner once the call has succeeded.
    const ComPtr<IWICImagingFactory> factory(rawFactory);

    IWICStream* rawStream = nullptr;
    if (FAILED(factory->CreateStream(&rawStream))) {
        return nullptr;
    }
    const ComPtr<IWICStream> stream(rawStream);
    // The stream reads the resource in place instead of copying it; the cast only satisfies the
    // signature.
    if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()), DWORD(png.size())))) {
        return nullptr;
    }
    IWICBitmapDecoder* rawDecoder = nullptr;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &rawDecoder))) {
        return nullptr;
    }
    const ComPtr<IWICBitmapDecoder> decoder(rawDecoder);
    IWICBitmapFrameDecode* rawFrame = nullptr;
    if (FAILED(decoder->GetFrame(0, &rawFrame))) {
        return nullptr;
    }
    const ComPtr<IWICBitmapFrameDecode> frame(rawFrame);

    // A width96 of 200 at 144 DPI asks for 300 pixels, so a 400-pixel 2x drawing is shrunk to it;
    // at 192 DPI the same drawing fits and skips the scaler.
    const UINT width = UINT(Scale(width96, dpi));
    const UINT height = UINT(Scale(height96, dpi));
    UINT frameWidth = 0;
    UINT frameHeight = 0;
    frame->GetSize(&frameWidth, &frameHeight);
    IWICBitmapSource* source = frame.get();
    // Declared outside the block because source borrows its pointer and is still used after it.
    ComPtr<IWICBitmapScaler> scaler;
    if (frameWidth != width || frameHeight != height) {
        IWICBitmapScaler* rawScaler = nullptr;
        if (FAILED(factory->CreateBitmapScaler(&rawScaler))) {
            return nullptr;
        }
        scaler.reset(rawScaler);
        if (FAILED(
                scaler->Initialize(frame.get(), width, height, WICBitmapInterpolationModeFant))) {
            return nullptr;
        }
        source = scaler.get();
    }
    IWICFormatConverter* rawConverter = nullptr;
    if (FAILED(factory->CreateFormatConverter(&rawConverter))) {
        return nullptr;
    }
    const ComPtr<IWICFormatConverter> converter(rawConverter);
    // LayOntoWhite depends on this format: premultiplied, with alpha in the top byte of each
    // 32-bit value.
    if (FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
        return nullptr;
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = LONG(width);
    info.bmiHeader.biHeight = -LONG(height); // top row first, as WIC delivers it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr) {
        return nullptr;
    }
    // Four bytes a pixel leave no padding at the row ends, so the whole picture can be walked as
    // one flat span.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        return nullptr;
    }
    LayOntoWhite({static_cast<std::uint32_t*>(bits), std::size_t(width) * height});
    return bitmap;
}

// The base must not be selected into another device context at the time, since GDI allows a bitmap
// in only one.
UniqueBitmap PictureWithLegs(HBITMAP base, HFONT font, UINT dpi,
                             const design::CircuitLegsDrawing& legs) {
    BITMAP size{};
    GetObjectW(base, sizeof(size), &size);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.bmWidth;
    info.bmiHeader.biHeight = -size.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture || bits == nullptr) {
        return nullptr;
    }
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    const HGDIOBJ oldSource = SelectObject(source, base);
    const HGDIOBJ oldTarget = SelectObject(target, picture.get());
    BitBlt(target, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    PaintLegs(target, dpi, font, legs);
    // Both bitmaps leave their contexts before these are deleted, so the picture returned is free
    // to be selected elsewhere.
    SelectObject(target, oldTarget);
    SelectObject(source, oldSource);
    DeleteDC(target);
    DeleteDC(source);
    // GDI may batch its drawing; the flush makes it finish before the pixels are touched directly.
    GdiFlush();
    // GDI writes text with a zero alpha; the picture is opaque throughout,
    // and a 32-bit bitmap with holes in its alpha would show them.
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (std::size_t pixel = 0; pixel < std::size_t(size.bmWidth) * std::size_t(size.bmHeight);
         ++pixel) {
        // Only the alpha byte changes: 0x00123456 becomes 0xFF123456.
        pixels[pixel] |= 0xFF000000u;
    }
    return picture;
}

} // namespace ostrevo::win
