/*
** The platform layer's Chinese (Simplified) texts.
*/
#include "platform/platform_texts.h"

namespace tessarwick::platform {
namespace {

// Holds the Chinese wording of the same ids as the English table and returns it by using the id as
// an index. The argument numbers mean the same in both languages, while word order and the
// full-width colon and brackets belong to the sentence here. An argument added to or dropped from
// a message has to change in both tables.
constexpr TextEntry<Text> kTexts[] = {
    {Text::cannot_read, "无法读取 {1}：{2}"},
    {Text::cannot_write, "无法写入 {1}：{2}"},
    {Text::cannot_use, "无法使用 {1}：{2}"},
    {Text::reason_in_use, "文件正被另一个程序使用：请关闭该程序（例如你启动的客户端）后重试"},
    {Text::reason_access_denied,
     "拒绝访问：文件可能是只读的，或正被运行中的程序使用（请关闭你启动的客户端），也可能你没有此文件夹的权限"},
    {Text::reason_disk_full, "磁盘已满：请释放一些空间或换一个驱动器后重试"},
    {Text::reason_read_only, "磁盘是只读的：请选择可写磁盘上的文件夹"},
    {Text::reason_not_found, "文件或文件夹不存在：请检查路径"},
    {Text::reason_name_too_long, "名称或路径过长：请选择较短的文件夹名或文件名"},
    {Text::reason_name_invalid, "此文件系统不接受这个名称：请换一个不含其禁用字符的名称"},
    {Text::reason_is_folder, "这是文件夹，不是文件：请指定一个文件"},
    {Text::reason_not_folder, "路径中有一部分是文件而不是文件夹：请检查路径"},
    {Text::reason_exists, "已有同名的文件或文件夹：请删除它或换一个名称"},
    {Text::reason_too_many_open, "打开的文件过多：请关闭一些程序后重试"},
    {Text::reason_device_error, "磁盘报告了错误：磁盘可能出现故障，或者可移动驱动器、网络驱动器已断开；请检查后重试"},
    {Text::reason_not_ready, "驱动器未就绪：请插入磁盘或连接驱动器后重试"},
    {Text::reason_network, "无法访问网络位置：请检查网络连接后重试"},
    {Text::reason_no_memory, "系统内存不足：请关闭一些程序后重试"},
    {Text::reason_too_large,
     "文件超出了文件系统或文件大小限制所允许的上限（FAT32 的单个文件最大 4 GiB）：请选择 NTFS 或 exFAT 格式的驱动器，"
     "或提高该限制"},
    {Text::reason_link_loop, "路径中的符号链接形成了循环：请检查这些链接"},
    {Text::reason_other, "系统报告错误 {2}：{1}"},
    {Text::kind_folder, "是文件夹"},
    {Text::kind_device, "是设备"},
    {Text::kind_pipe, "是 FIFO（命名管道）"},
    {Text::kind_socket, "是套接字"},
    {Text::kind_other, "不是普通文件"},
    {Text::out_of_memory, "内存不足，无法处理"},
    {Text::internal_error, "无法处理（内部错误：{1}）"},
    {Text::interrupted, "已中断"},
    {Text::hash_failed, "{1} 计算 SHA-256 失败（{2}）"},
};
// The check runs at compile time, so an id added to the enum without a Chinese row breaks the
// build instead of shifting later messages.
static_assert(one_text_per_id(kTexts), "one Chinese text for each id, in the order of the ids");

}  // namespace

// The pointer is to a string literal, so it stays valid for the whole run and is not to be freed.
const char* chinese_text(Text id) {
    return kTexts[static_cast<std::size_t>(id)].text;
}

}  // namespace tessarwick::platform
