// Error codes of the foundation modules. Catch parts compare these codes; the report carries the
// constant's name as its id text.
#pragma once

inline constexpr int Errors_Unofficial = 102;
inline constexpr int Errors_Err_Errno = 112;
inline constexpr int BigStack_Full = 281;
inline constexpr int FileX_Err_EOF = 361;
inline constexpr int FileX_Err_CannotWriteOpen = 362;
inline constexpr int FileX_Err_CannotReadOpen = 363;
// A text that is not valid in the code page it is converted from.
inline constexpr int FileX_Err_CannotConvert = 364;
inline constexpr int IniFile_NotFoundSection = 591;
inline constexpr int IniFile_Err_BadFormat = 593;
inline constexpr int IniFile_Err_FewAttr = 595;
inline constexpr int IniFile_Err_BadAttr = 596;
inline constexpr int IniFile_Err_OtherApp = 597;
inline constexpr int IniFile_Err_OtherVer = 598;
inline constexpr int StdPlus_Err_MallocFailure = 709;
inline constexpr int ArrX_Err_Full = 901;
inline constexpr int WinX_Err_API_Error = 991;
inline constexpr int WinX_Err_NoRegKey = 992;
inline constexpr int WinX_Err_NoRegData = 994;
inline constexpr int WinX_Err_DifferentType = 995;
inline constexpr int StrX_Err_MemEmpty = 3180;
inline constexpr int StrX_Err_NoMoreParentDir = 3182;
inline constexpr int CLumasetApp_Err_Format = 4010;
// An error that no try block catches.
inline constexpr int Except3_Err_Uncaught = 5283;
inline constexpr int NestFind_Err_OverNest = 9991;
inline constexpr int NestFind_Err_OverBuf = 9992;
inline constexpr int Susie_Err_CannotLoadSPI = 22760;
inline constexpr int Susie_Err_NotSupportImgType = 22761;
inline constexpr int Susie_Err_GetPictureInfo = 22762;
inline constexpr int Susie_Err_GetPicture = 22763;
