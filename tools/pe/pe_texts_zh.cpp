/*
** The PE layer's Chinese (Simplified) texts.
*/
#include "pe/pe_texts.h"

namespace tessarwick::pe {
namespace {

// Supplies Chinese wording for the PE code's messages, through the same kind of table and
// positional lookup as the English texts. The unnamed namespace keeps this kTexts apart from the
// English table of the same name. Slot numbers carry the meaning of an argument, not its place in
// the sentence, so a translation may move {1} and {2} about but must not swap their numbers:
// callers pass one argument list whatever the language. In image_bad_alignment, {1} is the section
// alignment and {2} the file alignment in both tables.
constexpr platform::TextEntry<Text> kTexts[] = {
    {Text::invalid_image, "不是有效的 PE 映像：{1}"},
    {Text::image_too_short, "太短，放不下 DOS 头（{1} 字节）"},
    {Text::image_no_mz, "开头没有 MZ 签名"},
    {Text::image_pe_offset_outside, "PE 头偏移 {1} 位于文件之外"},
    {Text::image_no_pe_signature, "偏移 {1} 处没有 PE 签名"},
    {Text::image_optional_past_end, "可选头超出了文件末尾"},
    {Text::image_pe32, "这是 32 位（PE32）映像；只支持 64 位（PE32+）映像"},
    {Text::image_unknown_magic, "未知的可选头魔数 {1}"},
    {Text::image_optional_too_small, "可选头太小，容不下 PE32+ 的字段"},
    {Text::image_directories_past_optional, "数据目录超出了可选头"},
    {Text::image_bad_alignment, "节对齐 {1} 或文件对齐 {2} 无效"},
    {Text::image_headers_past_end, "头部超出了文件末尾"},
    {Text::image_section_table_past_headers, "节表超出了头部"},
    {Text::image_section_past_end, "节 {1} 的数据超出了文件末尾"},
    {Text::image_sections_overlap, "各节相互重叠或顺序错乱"},
    {Text::image_no_resource_entry, "其头部没有资源目录项"},
    {Text::field_past_end, "输入格式错误：偏移 {1} 处的字段超出了数据末尾"},
    {Text::resource_directory, "资源目录：{1}"},
    {Text::tree_name_outside, "某个名称位于节数据之外"},
    {Text::tree_directory_outside, "某个目录位于节数据之外"},
    {Text::tree_data_entry_outside, "某个数据项位于节数据之外"},
    {Text::tree_entry_list_outside, "某个目录的条目列表位于节数据之外"},
    {Text::tree_data_loops, "其数据比映像还多（存在循环或共用）"},
    {Text::tree_entries_loop, "其条目比映像能容纳的还多（存在循环或共用）"},
    {Text::tree_data_for_directory, "应为目录的位置是一个数据项"},
    {Text::tree_directory_for_data, "应为数据项的位置是一个目录（存在循环）"},
    {Text::tree_language_named, "某个语言以名称而非编号给出"},
    {Text::tree_data_outside, "资源数据位于节数据之外"},
    {Text::tree_resource_twice, "同一个资源列出了两次"},
    {Text::resources_crowded, "资源放不进资源目录（同一层的命名条目或编号条目超过 65535 个）"},
    {Text::resources_too_large_bytes, "资源太大，PE 映像放不下（{1} 字节）"},
    {Text::resources_too_large, "资源太大，PE 映像放不下"},
    {Text::image_signed, "映像带有数字签名，修改映像会使签名失效；请使用未签名的启动器可执行文件"},
    {Text::image_followed, "映像之后还有 {1} 字节不属于映像（例如附加的包）；请使用单纯的启动器可执行文件"},
    {Text::unsafe_layout, "{1}；这样布局的映像无法安全地修改"},
    {Text::section_overlaps_section, "节 {1} 的文件数据与节 {2} 的重叠"},
    {Text::section_overlaps_headers, "节 {1} 的文件数据与头部重叠"},
    {Text::directory_past_image, "其 {1} 目录超出了映像末尾"},
    {Text::sections_full, "映像已有 {1} 个节，达到了 PE 映像的上限；没有可用于资源的节了"},
    {Text::no_room_for_section, "映像的头部没有空间再放一个节头"},
    {Text::no_address_space, "映像没有剩余的地址空间可用于资源"},
    {Text::image_past_4gib, "映像会超过 4 GiB"},
    {Text::invalid_icon_file, "不是有效的图标文件：{1}"},
    {Text::icon_image_empty, "第 {1} 个图像为空"},
    {Text::icon_image_past_end, "第 {1} 个图像超出了文件末尾"},
    {Text::icon_image_in_directory, "第 {1} 个图像的起点位于目录之内"},
    {Text::icon_images_share, "第 {1} 个和第 {2} 个图像共用字节"},
    {Text::icon_image_format, "第 {1} 个图像既不是 PNG 也不是位图"},
    {Text::icon_too_short, "太短，放不下图标头"},
    {Text::icon_no_header, "没有图标头"},
    {Text::icon_cursor, "这是光标（.cur），不是图标"},
    {Text::icon_no_image, "其中没有图像"},
    {Text::icon_directory_past_end, "其目录超出了文件末尾"},
    {Text::version_malformed, "版本信息格式错误：{1}"},
    {Text::version_block_cut, "某个块被截断"},
    {Text::version_block_length, "某个块的长度超出范围"},
    {Text::version_key_unended, "某个块的键没有结尾"},
    {Text::version_no_root, "不是以 VS_VERSION_INFO 开头"},
    {Text::version_no_fixed, "缺少固定文件信息"},
    {Text::version_too_long, "版本信息太长（{1} 字节，最多 65535）：请缩短元数据中的版本文本"},
    {Text::invalid_icon_resource, "不是有效的图标资源：{1}"},
    {Text::group_no_header, "图标组没有图标头"},
    {Text::group_cut, "图标组的目录不完整"},
    {Text::group_image_missing, "图标组引用了编号为 {1} 的图标图像，但映像中没有它"},
    {Text::group_image_twice, "图标组两次引用了编号为 {1} 的图标图像"},
    {Text::program_empty, "文件为空"},
    {Text::program_no_mz, "它不是 Windows 可执行文件（没有 MZ 头）"},
    {Text::program_pe_past_end, "它不是 Windows 可执行文件（其 PE 头位于文件末尾之后）"},
    {Text::program_no_pe, "它不是 Windows 可执行文件（没有 PE 签名；是 DOS 程序吗？）"},
    {Text::program_dll, "它是 DLL，不是程序"},
    {Text::program_not_executable, "它不是 Windows 可执行文件（未标记为可执行）"},
};
static_assert(platform::one_text_per_id(kTexts), "one Chinese text for each id, in the order of the ids");

}  // namespace

// Gives back the pattern itself, with {1} and the other slots still in it. The text lives in
// static storage, so callers may keep the pointer but must not free it. Nothing checks the range
// of the id, and Text::count is a number of ids, not a message, so it must not be passed.
const char* chinese_text(Text id) {
    // Only the position decides which row is read; the id stored in the row is not looked at.
    // Text::image_too_short has the value 1, so it reads kTexts[1], the second row, whose {1}
    // takes a number of bytes.
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::pe
